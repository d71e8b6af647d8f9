// Binds the vendor library as the wizard does, from wherever the loader finds it (the test sets
// LD_LIBRARY_PATH for this process), and prints the log lines as UTF-8, one per line.
#include "register/VendorLibraryBinding.h"

#include <cstdio>

int main()
{
    const VendorLibraryBinding binding([](const QString& line) { std::printf("%s\n", line.toUtf8().constData()); });
    return binding.IsLoaded() ? 0 : 1;
}
