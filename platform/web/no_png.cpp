// The headless host's PNG calls in the browser build, which has no PNG library: the widening
// is the same, every write and read refuses (false, or no bytes), so a page that asks for a
// picture of a headless screen gets the library's ordinary error for an unwritable file.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/png.h"

namespace platform::headless {

bool write_indexed_png(const std::string&, const uint8_t*, int, int, const uint8_t*) {
    return false;
}

std::vector<uint8_t> encode_indexed_png(const uint8_t*, int, int, const uint8_t*) {
    return {};
}

bool read_indexed_png(const std::string&, std::vector<uint8_t>&, int&, int&,
                      std::vector<uint8_t>&) {
    return false;
}

}  // namespace platform::headless
