// corvantis: prints plain-text files on a character printer.
int main() { return 0; }
