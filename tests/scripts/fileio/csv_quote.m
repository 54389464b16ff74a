% An unmatched quote is shown on the process's output, then raised.
f = fopen('quote.csv', 'w'); fprintf(f, 'x\n1,"2\n'); fclose(f);
try, csvread('quote.csv'), catch err, disp(err), end
