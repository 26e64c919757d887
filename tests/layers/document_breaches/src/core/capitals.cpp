// SPDX-License-Identifier: GPL-3.0-or-later
// The capital-letter test written inline three times: document_apart.sh must refuse it.
bool a(char c) { return c >= 'A' && c <= 'Z'; }
bool b(char c) { return c >= 'A' && c <= 'Z'; }
bool d(char c) { return c >= 'A' && c <= 'Z'; }
