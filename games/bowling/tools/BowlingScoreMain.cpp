// bowling-score: reads one game per line of standard input (the pin counts of its balls) and prints
// the ten running totals of each, or an "Error" line that says what is wrong.
#include "games/bowling/ScoreCli.h"

#include <iostream>

int main() {
    std::ios::sync_with_stdio(false);
    return games::bowling::runScoreCli(std::cin, std::cout, std::cerr);
}
