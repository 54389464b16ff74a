% The prototype form needs the word like.
a = cast(uint8(9), 'like', single(1))
cast(1, 'LIKE', 2)
