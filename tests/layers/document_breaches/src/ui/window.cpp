// SPDX-License-Identifier: GPL-3.0-or-later
// A window that reads the analysis file itself: document_apart.sh must refuse it.
#include "core/analysis/analysis_file.h"
