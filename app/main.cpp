#include <cstdio>

int main() {
    std::puts("usage: kelvatro-solve PROBLEM-FILE");
    return 0;
}
