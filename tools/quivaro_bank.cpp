#include <cstdio>

int main() {
    std::fputs("quivaro-bank: non ancora disponibile\n", stderr);
    return 2;
}
