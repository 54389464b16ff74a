assert(true);
assert(1 == 1, 'fine');
assert(false, 'value %d unchanged');
