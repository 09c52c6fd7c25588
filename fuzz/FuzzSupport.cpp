/*
 * Builds resource images in memory and puts them in place of the program's own. BuildImage turns a
 * list of resources into one image, RegisterImage hands that to the runtime, and LockedResource
 * then finds entries through the ordinary Win32 calls. A single block held here backs whatever was
 * registered last.
 */
#include "FuzzSupport.h"

#include <win32rt.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "resources/ResourceImage.h"

namespace fuzz {

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

// The size field counts the data without its padding. The header is 32 bytes, so 5 bytes of data
// make a record of 32 + 5 + 3 = 40.
void Record(std::vector<uint8_t>& out, WORD type, WORD name, WORD language, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  Put32(out, 32);  // the header: two ordinals
  Put16(out, 0xFFFF);
  Put16(out, type);
  Put16(out, 0xFFFF);
  Put16(out, name);
  Put32(out, 0);       // data version
  Put16(out, 0x1030);  // memory flags
  Put16(out, language);
  Put32(out, 0);  // version
  Put32(out, 0);  // characteristics
  out.insert(out.end(), data.begin(), data.end());
  while (out.size() % 4) out.push_back(0);
}

std::unique_ptr<uint8_t[]> g_image;

}  // namespace

const std::vector<Resource>& ProgramResources() {
  static const std::vector<Resource> resources = [] {
    std::vector<Resource> all;
    for (const win32::ResourceEntry& e : win32::Resources().entries()) {
      // Resource holds ordinals only, so entries with a string type or name are left out.
      if (!e.type.isOrdinal || !e.name.isOrdinal) continue;
      all.push_back({e.type.ordinal, e.name.ordinal, e.language, std::vector<uint8_t>(e.data, e.data + e.size)});
    }
    return all;
  }();
  return resources;
}

// Language is not compared: the first match wins. The pointer stays valid because the list is
// static and never changes.
const Resource* FindProgramResource(WORD type, WORD name) {
  for (const Resource& r : ProgramResources())
    if (r.type == type && r.name == name) return &r;
  return nullptr;
}

std::vector<uint32_t> BuildImage(const std::vector<Resource>& resources) {
  std::vector<uint8_t> bytes;
  // A .res file for 32-bit Windows opens with an empty record, here the bare 32-byte header.
  Record(bytes, 0, 0, 0, {});
  for (const Resource& r : resources) Record(bytes, r.type, r.name, r.language, r.data);
  // Every record is padded to 4 bytes, so the division loses nothing.
  std::vector<uint32_t> image(bytes.size() / 4);
  std::memcpy(image.data(), bytes.data(), bytes.size());
  return image;
}

void RegisterImage(std::vector<uint32_t> image, size_t bytes) {
  ProgramResources();  // copied before the program's image is replaced
  // A block of exactly the image's size, so that the sanitizer sees any read past its end.
  // operator new aligns it as resources need.
  bytes = std::min(bytes, image.size() * 4);
  g_image.reset(new uint8_t[bytes ? bytes : 1]);
  if (bytes) std::memcpy(g_image.get(), image.data(), bytes);
  Win32rtRegisterResources(bytes ? g_image.get() : nullptr, bytes);
}

// Returns null, with *size untouched, when the resource is not found.
const uint8_t* LockedResource(WORD type, WORD name, DWORD* size) {
  HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCE(name), MAKEINTRESOURCE(type));
  if (!res) return nullptr;
  if (size) *size = SizeofResource(nullptr, res);
  return static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, res)));
}

void Pump() { Win32rtPumpMessages(); }

}  // namespace fuzz
