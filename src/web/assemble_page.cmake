# SPDX-License-Identifier: GPL-3.0-or-later
# The page's template: the page's HTML with the compiled core put in its place.
file(READ ${SHELL} page)
file(READ ${CORE} core)
string(FIND "${page}" "@VARNELIO_CORE@" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SHELL} has no place for the core")
endif()
# A script element ends at the first "</script": the core must not hold one.
string(FIND "${core}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "the compiled core holds </script")
endif()
string(REPLACE "@VARNELIO_CORE@" "${core}" page "${page}")
file(WRITE ${OUTPUT}.tmp "${page}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
