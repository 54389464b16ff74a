import foo.helper
helper = 1
