#include <cstdio>

int main() {
    std::puts("Gloomhold");
    return 0;
}
