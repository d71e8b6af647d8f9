// Takes the single-instance lock and prints "acquired" (then keeps it until stdin closes, exit code 0),
// "refused" (exit code 3) or "unavailable: " and the reason (exit code 4).
#include "platform/single_instance.h"

#include <cstdio>

int main()
{
    using State = platform::SingleInstance::State;
    const platform::SingleInstance lock = platform::AcquireSingleInstance("Ravendo2");
    switch (lock.state) {
    case State::Acquired:
        std::printf("acquired\n");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    case State::HeldByAnotherCopy:
        std::printf("refused\n");
        return 3;
    case State::Unavailable:
        break;
    }
    std::printf("unavailable: %s\n", lock.reason.c_str());
    return 4;
}
