% help of a name nothing matches: several close names are listed, a word with none gets the
% not-found hints (a four-letter word with two letters swapped is too far from the name).
help dbcon
help sise
