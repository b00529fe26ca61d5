/*
 * Prints a notice and exits with status 1, signalling failure.
 */
#include <cstdio>

int main() {
    std::puts("The host program is not built yet.");
    return 1;
}
