/* Identifiers shared by our MFC subset and resource scripts. Only #defines, so that windres and
   llvm-rc can read it as well as the C++ compiler. */
#ifndef VARNEL_AFXRES_H
#define VARNEL_AFXRES_H

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

/* Standard commands */
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_HELP_INDEX 0xE142
#define ID_HELP_FINDER 0xE143
#define ID_HELP_USING 0xE144
#define ID_CONTEXT_HELP 0xE145
#define ID_HELP 0xE146
#define ID_DEFAULT_HELP 0xE147

/* Standard strings */
#define AFX_IDS_APP_TITLE 0xE000

#endif
