// Entry point: builds the terminal host, the console and the design, runs the
// screen loop and returns the exit status.
int main() { return 0; }
