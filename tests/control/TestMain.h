// What the shared test main provides to the suites.
#pragma once

#include <vector>

// The first draws of rand() in this process, taken before anything else could seed or use the
// generator: they show what the program gets before the About box has ever been opened.
const std::vector<int>& UnseededDraws();
