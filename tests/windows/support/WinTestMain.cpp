// Entry point of every Windows test program.
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

int main(int argc, char** argv)
{
    // Plain "\n" line ends: CTest reads the test list from this output, and CR LF would become
    // part of the test names.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
