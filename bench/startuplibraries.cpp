// Part of the start-up benchmark: a program that loads the same shared
// libraries as the program and does nothing else. It prints the steady-clock
// moment its main function is reached, which is what the dynamic loader alone
// costs the program's start.
#include <chrono>
#include <cstdio>

int main()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("main reached at %lld ns\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
    return 0;
}
