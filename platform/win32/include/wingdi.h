// GDI for the native build: objects, device contexts, raster operations, bitmaps, regions, text
// and enhanced metafiles, written from the GDI reference. Values and structure layouts are the
// documented ones so that code written for Windows compiles and behaves the same.
#pragma once
#include "windef.h"

// ---- Object types (GetObjectType) ----
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_METADC 4
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METAFILE 9
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13
#define OBJ_COLORSPACE 14

// ---- Stock objects ----
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
// Index 9 is unassigned, so a table indexed by these values needs a hole between NULL_PEN (8) and
// this entry.
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// ---- Pens and brushes ----
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
// Keeps the low four bits of a pen style, which hold the line pattern: 0x00010002 & 0x0000000F is
// 2, PS_DOT. Higher bits carry other attributes, so compare styles only after masking.
#define PS_STYLE_MASK 0x0000000F

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3

typedef struct tagLOGPEN {
  UINT lopnStyle;
  // A POINT, though the pen width is taken from x alone; y is ignored.
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  // Pointer-sized because a BS_PATTERN brush keeps a bitmap handle here, while BS_HATCHED keeps a
  // small hatch index.
  ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

// The 32-bit layout kept in metafile records (lbHatch is a DWORD there).
typedef struct tagLOGBRUSH32 {
  UINT lbStyle;
  COLORREF lbColor;
  // Fixed at 32 bits so the record reads the same in 32-bit and 64-bit builds. Where ULONG_PTR is
  // 8 bytes, LOGBRUSH is larger than this, so convert field by field rather than casting one
  // pointer to the other.
  ULONG lbHatch;
} LOGBRUSH32;

// ---- Fonts ----
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
// The pitch sits in the low two bits and the FF_ family in the high four, so they are ORed into
// one byte: FIXED_PITCH | FF_MODERN is 0x31. Mask with 0xF0 before comparing families.
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
// Reads backwards: in tmPitchAndFamily a set bit means the font is variable pitch, and a clear bit
// means fixed pitch. FIXED_PITCH has the same value with the opposite sense in lfPitchAndFamily,
// so the two bytes can't be copied into each other.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

typedef struct tagLOGFONTA {
  // The sign chooses what is measured: positive asks for a cell height, negative for a character
  // height without internal leading, and 0 for a default size. A 12-point font at 96 dots per inch
  // is -(12 * 96 / 72) = -16.
  LONG lfHeight;
  LONG lfWidth;
  // In tenths of a degree, counterclockwise, so 900 is text running straight up.
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  // The terminating null counts towards the 32, leaving 31 characters for the name.
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;
typedef LOGFONTA LOGFONT;
typedef LPLOGFONTA LPLOGFONT;

typedef struct tagTEXTMETRICA {
  // Equals tmAscent + tmDescent, and already contains tmInternalLeading. tmExternalLeading is
  // extra: with height 16 and external leading 1, successive lines are 17 apart.
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICA, *PTEXTMETRICA, *LPTEXTMETRICA;
typedef TEXTMETRICA TEXTMETRIC;
typedef LPTEXTMETRICA LPTEXTMETRIC;

// The advance of a character is A + B + C. A and C go negative where a glyph overhangs its
// neighbours: A = -1, B = 8, C = 1 advances 8. B is unsigned, so the sum is computed as unsigned;
// convert it back to int before testing its sign.
typedef struct _ABC {
  int abcA;
  UINT abcB;
  int abcC;
} ABC, *PABC, *LPABC;

// ---- Bitmaps ----
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
// With this value three DWORD masks for red, green and blue stand where bmiColors begins, so those
// bytes are not palette entries.
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  // The distance between rows, padding included, so step by it and not by width times pixel size.
  // DIB rows are padded to 4 bytes: 5 pixels at 24 bits are 15 bytes, stored as 16.
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

// Blue comes first in memory, whereas a COLORREF holds red in its low byte. Pure red is 0x000000FF
// as a COLORREF but 0x00FF0000 when these four bytes are read as a little-endian DWORD, so copying
// one to the other swaps red and blue.
typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD, *LPRGBQUAD;

typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  // Positive means the first row in memory is the bottom one; negative means top-down. Take the
  // absolute value before computing sizes.
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  // Zero stands for the full table at 8 bits or fewer, so an 8-bit image then has 256 entries.
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

// A variable-length block: the array only marks where the colour table starts. With 256 colours it
// needs 40 + 256 * 4 = 1064 bytes, so sizeof(BITMAPINFO) is too small for a palette.
typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

typedef struct tagDIBSECTION {
  // Comes first so that a caller who asks GetObject for just a BITMAP gets a valid prefix of this
  // structure.
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
} DIBSECTION, *PDIBSECTION, *LPDIBSECTION;

// ---- Raster operations ----
#define R2_BLACK 1
// Each R2 value is a truth table plus one, with pen bits 1100 and destination bits 1010. R2_XORPEN
// is 7 because 1100 ^ 1010 = 0110 = 6, and 6 + 1 = 7.
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOP 11
#define R2_COPYPEN 13
#define R2_WHITE 16

// Bits 16 to 23 are the truth table of the operation, with pattern 0xF0, source 0xCC and
// destination 0xAA. SRCAND has 0xCC & 0xAA = 0x88 and SRCINVERT has 0xCC ^ 0xAA = 0x66.
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

#define CLR_INVALID 0xFFFFFFFFu
#define GDI_ERROR 0xFFFFFFFFu
// SelectObject reports a failed region selection with this value, other failures with null, so a
// null test alone misses it. Going through intptr_t sign-extends -1 to the full pointer width.
#define HGDI_ERROR ((HANDLE)(intptr_t)-1)

// ---- Background, text alignment, ExtTextOut ----
#define TRANSPARENT 1
#define OPAQUE 2
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Contains the TA_RIGHT bit, as TA_BASELINE contains TA_BOTTOM. Mask with TA_CENTER and compare
// for equality; testing align & TA_RIGHT is also true for centred text.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// ---- Regions and clipping ----
#define ERROR 0
// An empty region is a success and differs from ERROR, so a nonzero result doesn't mean there is
// anything to draw.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// ---- Device capabilities ----
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// ---- Mapping ----
#define MM_TEXT 1

// ---- Enhanced metafiles ----
#define EMR_HEADER 1
#define EMR_POLYLINE 4
#define EMR_EOF 14
#define EMR_SETPIXELV 15
#define EMR_SETBKMODE 18
#define EMR_SETTEXTCOLOR 24
#define EMR_SETBKCOLOR 25
#define EMR_MOVETOEX 27
#define EMR_SAVEDC 33
#define EMR_RESTOREDC 34
#define EMR_SELECTOBJECT 37
#define EMR_CREATEPEN 38
#define EMR_CREATEBRUSHINDIRECT 39
#define EMR_DELETEOBJECT 40
#define EMR_ELLIPSE 42
#define EMR_RECTANGLE 43
#define EMR_ROUNDRECT 44
#define EMR_LINETO 54
#define EMR_BITBLT 76
#define ENHMETA_SIGNATURE 0x464D4520u
// When this bit is set in ihObject, the rest is a GetStockObject index: 0x80000005 selects
// NULL_BRUSH. Otherwise ihObject is a slot in the HANDLETABLE.
#define ENHMETA_STOCK_OBJECT 0x80000000u

typedef struct tagENHMETARECORD {
  DWORD iType;
  // Counts the whole record in bytes, these two fields included, so adding it to the record's
  // address gives the next record.
  DWORD nSize;
  DWORD dParm[1];
} ENHMETARECORD, *PENHMETARECORD, *LPENHMETARECORD;

typedef struct tagENHMETAHEADER {
  DWORD iType;
  // Tells which trailing fields exist: the header is 88 bytes up to szlMillimeters, 100 with the
  // three pixel-format fields and 108 with szlMicrometers. Check it before reading those.
  DWORD nSize;
  RECTL rclBounds;
  RECTL rclFrame;
  DWORD dSignature;
  DWORD nVersion;
  DWORD nBytes;
  DWORD nRecords;
  WORD nHandles;
  WORD sReserved;
  DWORD nDescription;
  DWORD offDescription;
  DWORD nPalEntries;
  SIZEL szlDevice;
  SIZEL szlMillimeters;
  DWORD cbPixelFormat;
  DWORD offPixelFormat;
  DWORD bOpenGL;
  SIZEL szlMicrometers;
} ENHMETAHEADER, *PENHMETAHEADER, *LPENHMETAHEADER;

typedef struct tagEMR {
  DWORD iType;
  DWORD nSize;
} EMR, *PEMR;

typedef struct tagEMRSELECTOBJECT {
  EMR emr;
  DWORD ihObject;
} EMRSELECTOBJECT, *PEMRSELECTOBJECT, EMRDELETEOBJECT, *PEMRDELETEOBJECT;

typedef struct tagEMRCREATEBRUSHINDIRECT {
  EMR emr;
  DWORD ihBrush;
  LOGBRUSH32 lb;
} EMRCREATEBRUSHINDIRECT, *PEMRCREATEBRUSHINDIRECT;

typedef struct tagEMRCREATEPEN {
  EMR emr;
  DWORD ihPen;
  LOGPEN lopn;
} EMRCREATEPEN, *PEMRCREATEPEN;

typedef struct tagEMRRECTANGLE {
  EMR emr;
  RECTL rclBox;
} EMRRECTANGLE, *PEMRRECTANGLE, EMRELLIPSE, *PEMRELLIPSE;

typedef struct tagEMRROUNDRECT {
  EMR emr;
  RECTL rclBox;
  SIZEL szlCorner;
} EMRROUNDRECT, *PEMRROUNDRECT;

typedef struct tagHANDLETABLE {
  // Really nHandles entries long. Slot 0 belongs to the metafile itself; create records fill the
  // others, and select and delete records refer to them by index.
  HGDIOBJ objectHandle[1];
} HANDLETABLE, *PHANDLETABLE, *LPHANDLETABLE;

// Returning 0 stops the enumeration; any nonzero value goes on to the next record.
typedef int(CALLBACK* ENHMFENUMPROC)(HDC hdc, HANDLETABLE* lpht, const ENHMETARECORD* lpmr, int nHandles, LPARAM data);

// ---- Objects ----
WIN32_EXTERN_C HGDIOBJ WINAPI GetStockObject(int i);
// Returns the object it replaces. Keep that and select it back before deleting the new one, since
// an object still selected into a device context must not be deleted.
WIN32_EXTERN_C HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
WIN32_EXTERN_C BOOL WINAPI DeleteObject(HGDIOBJ ho);
WIN32_EXTERN_C int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv);
// A plain text substitution, so a method named GetObject is renamed too wherever this header is
// included.
#define GetObject GetObjectA
WIN32_EXTERN_C DWORD WINAPI GetObjectType(HGDIOBJ h);
WIN32_EXTERN_C HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type);
WIN32_EXTERN_C HBRUSH WINAPI CreateSolidBrush(COLORREF color);
WIN32_EXTERN_C HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* plbrush);
WIN32_EXTERN_C HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color);
WIN32_EXTERN_C HPEN WINAPI CreatePenIndirect(const LOGPEN* plpen);
WIN32_EXTERN_C HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf);
#define CreateFontIndirect CreateFontIndirectA
WIN32_EXTERN_C HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                                        DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                                        DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                                        DWORD iPitchAndFamily, LPCSTR pszFaceName);
#define CreateFont CreateFontA

// ---- Device contexts ----
WIN32_EXTERN_C HDC WINAPI CreateCompatibleDC(HDC hdc);
WIN32_EXTERN_C BOOL WINAPI DeleteDC(HDC hdc);
WIN32_EXTERN_C int WINAPI SaveDC(HDC hdc);
// A positive nSavedDC is a value SaveDC returned; a negative one counts back, -1 being the latest
// save. States saved after the restored one are dropped.
WIN32_EXTERN_C BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC);
WIN32_EXTERN_C int WINAPI GetDeviceCaps(HDC hdc, int index);
WIN32_EXTERN_C COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
WIN32_EXTERN_C COLORREF WINAPI GetBkColor(HDC hdc);
WIN32_EXTERN_C int WINAPI SetBkMode(HDC hdc, int mode);
WIN32_EXTERN_C int WINAPI GetBkMode(HDC hdc);
WIN32_EXTERN_C COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
WIN32_EXTERN_C COLORREF WINAPI GetTextColor(HDC hdc);
WIN32_EXTERN_C BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
WIN32_EXTERN_C BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppoint);
// Subtracted where the viewport origin is added: in MM_TEXT, device x = x - window origin +
// viewport origin, so 30 with origins 10 and 5 lands on 25.
WIN32_EXTERN_C BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);

// ---- Regions and clipping ----
WIN32_EXTERN_C HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2);
WIN32_EXTERN_C int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode);
WIN32_EXTERN_C BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y);
WIN32_EXTERN_C int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc);
WIN32_EXTERN_C int WINAPI OffsetRgn(HRGN hrgn, int x, int y);
WIN32_EXTERN_C BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr);
WIN32_EXTERN_C int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn);
WIN32_EXTERN_C int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode);
WIN32_EXTERN_C int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
WIN32_EXTERN_C int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
WIN32_EXTERN_C int WINAPI GetClipBox(HDC hdc, LPRECT lprect);

// ---- Drawing ----
WIN32_EXTERN_C BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
// Leaves out the end pixel but moves the current position there, so chained calls don't draw a
// joint twice.
WIN32_EXTERN_C BOOL WINAPI LineTo(HDC hdc, int x, int y);
WIN32_EXTERN_C BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt);
WIN32_EXTERN_C BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
WIN32_EXTERN_C BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
WIN32_EXTERN_C BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom);
WIN32_EXTERN_C COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color);
WIN32_EXTERN_C BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color);
WIN32_EXTERN_C COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
WIN32_EXTERN_C BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
WIN32_EXTERN_C BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
WIN32_EXTERN_C BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                                      int ySrc, int wSrc, int hSrc, DWORD rop);
// Drawing may be batched; call this before touching the memory CreateDIBSection returned through
// ppvBits.
WIN32_EXTERN_C BOOL WINAPI GdiFlush(void);

// ---- Bitmaps ----
WIN32_EXTERN_C HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
WIN32_EXTERN_C HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy);
WIN32_EXTERN_C HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                                               HANDLE hSection, DWORD offset);
#define CBM_INIT 0x04
WIN32_EXTERN_C int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi,
                                    UINT usage);
WIN32_EXTERN_C int WINAPI SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits,
                                    const BITMAPINFO* lpbmi, UINT ColorUse);
WIN32_EXTERN_C int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc,
                                        int ySrc, int SrcWidth, int SrcHeight, const void* lpBits,
                                        const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop);

// ---- Text ----
WIN32_EXTERN_C BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);
#define TextOut TextOutA
WIN32_EXTERN_C BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                                       const INT* lpDx);
#define ExtTextOut ExtTextOutA
WIN32_EXTERN_C BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
#define GetTextExtentPoint32 GetTextExtentPoint32A
WIN32_EXTERN_C BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm);
#define GetTextMetrics GetTextMetricsA
WIN32_EXTERN_C int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName);
#define GetTextFace GetTextFaceA
// Both ends are included, so lpBuffer needs iLast - iFirst + 1 entries: 95 for 32 to 126.
WIN32_EXTERN_C BOOL WINAPI GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer);
#define GetCharWidth32 GetCharWidth32A
WIN32_EXTERN_C BOOL WINAPI GetCharABCWidthsA(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC);
#define GetCharABCWidths GetCharABCWidthsA

// ---- Enhanced metafiles ----
WIN32_EXTERN_C HDC WINAPI CreateEnhMetaFileA(HDC hdc, LPCSTR lpFilename, const RECT* lprc, LPCSTR lpDesc);
#define CreateEnhMetaFile CreateEnhMetaFileA
// Ends the recording and invalidates hdc. The returned handle belongs to the caller, who releases
// it with DeleteEnhMetaFile, not DeleteObject.
WIN32_EXTERN_C HENHMETAFILE WINAPI CloseEnhMetaFile(HDC hdc);
WIN32_EXTERN_C BOOL WINAPI DeleteEnhMetaFile(HENHMETAFILE hmf);
// With a null lpData it returns the size needed, so call it twice: once to size the buffer, once
// to fill it.
WIN32_EXTERN_C UINT WINAPI GetEnhMetaFileBits(HENHMETAFILE hEMF, UINT nSize, LPBYTE lpData);
WIN32_EXTERN_C BOOL WINAPI EnumEnhMetaFile(HDC hdc, HENHMETAFILE hmf, ENHMFENUMPROC proc, LPVOID param,
                                           const RECT* lpRect);
WIN32_EXTERN_C BOOL WINAPI PlayEnhMetaFile(HDC hdc, HENHMETAFILE hmf, const RECT* lprect);
