sv = 7;
sw = sv * 2;
