// The dump through oleacc: what a screen reader on Windows is told about each window.
#include "AccessibleDump.h"

#include <oleacc.h>

namespace accessible_dump {

namespace {

// Takes ownership of bstr and frees it, so the caller must not touch it afterwards; NULL gives an
// empty string.
std::string Utf8(BSTR bstr)
{
	if (bstr == NULL)
		return "";
	// With the length passed explicitly, cb counts no terminator and embedded nulls survive.
	const int cch = static_cast<int>(SysStringLen(bstr));
	const int cb = ::WideCharToMultiByte(CP_UTF8, 0, bstr, cch, NULL, 0, NULL, NULL);
	std::string str(static_cast<size_t>(cb > 0 ? cb : 0), '\0');
	if (cb > 0)
		::WideCharToMultiByte(CP_UTF8, 0, bstr, cch, str.data(), cb, NULL, NULL);
	SysFreeString(bstr);
	return str;
}

long LongOf(HRESULT hr, VARIANT& var)
{
	// A failed call or a variant of another type, such as a string role, counts as 0. The number
	// is copied out before VariantClear empties the variant.
	const long n = (SUCCEEDED(hr) && var.vt == VT_I4) ? var.lVal : 0;
	::VariantClear(&var);
	return n;
}

}  // namespace

bool Start()
{
	// S_FALSE, COM already initialised on this thread, also passes.
	return SUCCEEDED(::CoInitialize(NULL));
}

Object Describe(HWND hwnd, Part part)
{
	Object obj;
	IAccessible* pAcc = NULL;
	if (FAILED(::AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(part), IID_IAccessible, reinterpret_cast<void**>(&pAcc))) || pAcc == NULL)
		return obj;
	obj.bPresent = true;
	VARIANT self;
	::VariantInit(&self);
	self.vt = VT_I4;
	self.lVal = CHILDID_SELF;

	VARIANT var;
	::VariantInit(&var);
	// var goes in by reference, so LongOf reads it after the call has filled it.
	obj.nRole = LongOf(pAcc->get_accRole(self, &var), var);
	::VariantInit(&var);
	obj.nState = LongOf(pAcc->get_accState(self, &var), var);

	BSTR bstr = NULL;
	// S_FALSE means there is no such string, hence S_OK rather than SUCCEEDED.
	if (pAcc->get_accName(self, &bstr) == S_OK)
		obj.strName = Utf8(bstr);
	bstr = NULL;
	if (pAcc->get_accValue(self, &bstr) == S_OK)
		obj.strValue = Utf8(bstr);
	bstr = NULL;
	if (pAcc->get_accDefaultAction(self, &bstr) == S_OK)
		obj.strAction = Utf8(bstr);

	long x = 0, y = 0, cx = 0, cy = 0;
	if (SUCCEEDED(pAcc->accLocation(&x, &y, &cx, &cy, self)))
		obj.rcScreen = RECT{ x, y, cx, cy };
	// -1 keeps a failed count apart from zero children.
	if (FAILED(pAcc->get_accChildCount(&obj.nChildren)))
		obj.nChildren = -1;
	pAcc->Release();
	return obj;
}

}  // namespace accessible_dump
