// What the fuzz targets share: .res images made in memory from the program's own resources and
// the fuzzer's bytes, registered as the main module's resources the way the program's are.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

struct Resource {
  WORD type = 0;
  WORD name = 0;
  WORD language = 0x0409;
  std::vector<uint8_t> data;
};

// The resources the program registered at start-up, copied before any target replaces them.
const std::vector<Resource>& ProgramResources();
const Resource* FindProgramResource(WORD type, WORD name);

// The resources as a .res image (as windres writes it), DWORD aligned.
std::vector<uint32_t> BuildImage(const std::vector<Resource>& resources);
// Registers the first `bytes` of the image (all of it by default) as the main module's
// resources; it stays alive until the next call.
void RegisterImage(std::vector<uint32_t> image, size_t bytes = SIZE_MAX);
// The data of a registered resource, as FindResource/LoadResource hand it out.
const uint8_t* LockedResource(WORD type, WORD name, DWORD* size);

// Dispatches everything pending, timers that are due included.
void Pump();

}  // namespace fuzz
