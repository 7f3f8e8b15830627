#include <cstdio>

int main()
{
    std::puts("Rasterlot: the window is not built yet.");
    return 0;
}
