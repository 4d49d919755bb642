// brickfall: starts our host and the game inside it.
#include <cstdio>

int main(int, char**) {
    std::printf("brickfall: the game is not built yet; ./test.sh runs what exists.\n");
    return 0;
}
