#include "wingdi.h"
