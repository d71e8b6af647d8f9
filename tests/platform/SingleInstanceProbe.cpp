// Takes the single-instance lock, prints whether it got it, and keeps it until stdin closes.
#include "platform/single_instance.h"

#include <cstdio>

int main()
{
    const bool acquired = platform::AcquireSingleInstance("Ravendo2");
    std::printf(acquired ? "acquired\n" : "refused\n");
    std::fflush(stdout);
    if (acquired)
        while (std::getchar() != EOF) {
        }
    return acquired ? 0 : 3;
}
