#include "VarnelCtrl.h"

#include <climits>
#include <cstdint>

namespace VarnelMath
{
	// Unsigned arithmetic wraps by definition, and since C++20 converting the result back to int
	// is defined as modular too; that gives exactly what a 32-bit machine computes.
	int WrapAdd(int a, int b)
	{
		return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
	}

	int WrapSub(int a, int b)
	{
		return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
	}

	int WrapMul(int a, int b)
	{
		return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
	}

	int WrapDiv(int a, int b)
	{
		// INT_MIN / -1 is the one quotient that does not fit; it wraps back to INT_MIN.
		if (b == -1)
			return WrapSub(0, a);
		return a / b;
	}

	int FillEnd(int nLength, int nPos, int nMax)
	{
		if (nMax == 0)
			return 9;
		return WrapAdd(9, WrapDiv(WrapMul(nLength, nPos), nMax));
	}
}
