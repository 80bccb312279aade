// The same program with an object name misspelt: it must not compile.
#include <cstdio>

#include "zemokar_lists/screen.h"

int main() {
    namespace list = zemokar_lists::screen;
    std::printf("%.*s\n", int(list::object::TNormalButon.size()),
                list::object::TNormalButon.data());
}
