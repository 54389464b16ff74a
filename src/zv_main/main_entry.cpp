// The exported entry of the interpreter library.
#include <cstdio>

extern "C" int zelv_main(int argc, char** argv) {
    std::printf("Zelvara %s\n", ZV_LIBRARY_VERSION);
    return 0;
}
