/* Resources of the MFC test program. */
#define IDD_TEST 200
#define IDD_MISSING 299
#define IDC_TRACK 1000
#define IDC_EDIT 1001
#define IDC_GO 1002
#define IDS_GREETING 300
#define IDS_LONG 301
#define IDS_MISSING 399
