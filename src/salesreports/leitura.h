#pragma once

// The sequential read moved to the sale's rules, with the reads of the sale items that use it.
#include "sales/leitura.h"
