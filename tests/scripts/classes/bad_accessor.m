% An accessor in a methods block with attributes.
b = BadAccessor;
