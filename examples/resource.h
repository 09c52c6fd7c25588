// Identifiers of the example's resources.
#pragma once

#define IDD_EXAMPLE_DIALOG 100
#define IDC_SHADED_SLIDER  1000
