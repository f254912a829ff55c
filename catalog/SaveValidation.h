// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/CatalogForm.h"

// The checks a book passes before Save connects: the message of the first that
// fails, or null when the form passes. Lengths are bytes of the form's text, so a
// line break in Remarks counts two; nothing is trimmed.
const char* FirstFailedCheck(const CatalogForm& form);
