/*
 * Defines one window-show constant on top of the basic types.
 */
#pragma once
#include "windef.h"
#define SW_SHOWDEFAULT 10
