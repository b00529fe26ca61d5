// The program the tests' precompiled header is made for; it is never run.
int main() { return 0; }
