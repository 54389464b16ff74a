// Prints the installation root as the extension interface finds it for this program.
#include <cstdio>

#include <zelvara/zvx/zvx.hpp>

int main()
{
    std::printf("%s\n", zxGetZelvaraRoot());
    return 0;
}
