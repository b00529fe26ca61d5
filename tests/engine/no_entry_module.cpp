// A library that is not a module: it lacks the entry point.
extern "C" __attribute__((visibility("default"))) int something_else() {
    return 1;
}
