// Prints what the embedded list's header gives: the size of the bytes, the count in them, and an
// object and a routine name by their constants.
#include <cstdio>

#include "zemokar_lists/screen.h"

int main() {
    namespace list = zemokar_lists::screen;
    static_assert(sizeof(list::bytes) == list::size);
    const unsigned count = list::bytes[50] | (list::bytes[51] << 8);
    std::printf("%zu bytes, %u objects, %.*s, %.*s\n", list::size, count,
                int(list::object::TNormalButton.size()), list::object::TNormalButton.data(),
                int(list::routine::NormalButton_proc.size()),
                list::routine::NormalButton_proc.data());
}
