// Identifiers of the program's resources, controls, commands and timers. Included by the
// resource script, so it holds nothing but #defines.
#ifndef VARNEL_RESOURCE_H
#define VARNEL_RESOURCE_H

#define IDD_ABOUTBOX                100
#define IDS_ABOUTBOX                101
#define IDD_VARNEL_DIALOG           102
#define IDR_MAINFRAME               128

// OnSysCommand clears the low four bits of a command id before comparing, so they must be zero
// here: 0x0010 & 0xFFF0 is still 0x0010. Ids from 0xF000 up are the system's own commands.
#define IDM_ABOUTBOX                0x0010

#ifndef IDC_STATIC
#define IDC_STATIC                  (-1)
#endif

// bench/Scenarios.h repeats 1000, 1002 and 1003 as its own constants, so a renumbering has to
// reach both places.
#define IDC_SLIDER_SOURCE           1000
#define IDC_PROGRESS_SOURCE         1001
#define IDC_HORZ_SLIDER             1002
#define IDC_VERT_SLIDER             1003
#define IDC_SLIDER_POS              1004
#define IDC_PROGRESS_POS            1005
#define IDC_SLIDER_START            1006
#define IDC_SLIDER_STOP             1007
#define IDC_SLIDER_INTERVAL         1008
#define IDC_PROGRESS                1009
#define IDC_PROGRESS_START          1010
#define IDC_PROGRESS_STOP           1011
#define IDC_PROGRESS_INTERVAL       1012
#define IDC_BORDERS                 1013
#define IDC_FREEZE                  1014
#define IDC_STEPIT                  1015
#define IDC_RANDOM_COLORS           1016

// OnTimer tells its two animations apart by id, so the values must differ.
#define IDT_SLIDER_ANIMATION        0xF401
#define IDT_PROGRESS_ANIMATION      0xF402
#define IDT_FREEZE_BLINK            0xF403

#endif
