% mfilename('class') names the class of the running method, and nothing elsewhere.
t = Tagged;
disp(['[' whose(t) ']'])
disp(['[' Tagged.shared() ']'])
disp(['[' t.file() ']'])
disp(['[' plain_class() ']'])
disp(['[' mfilename('class') ']'])
