% A declaration error, not caught: reported at the declaration, with the call below it.
bad_size(1)
