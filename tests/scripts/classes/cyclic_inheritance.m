% Two classes that derive from each other.
x = LoopA();
