% csvread: every number of the file is read, a row that is no label row holds only numbers.
% Each case: the file's bytes; the matrix, or the error raised.
cases = {
    ['1,NaN,Inf' 10 '4,5,6,7' 10]
    ['nan,-INF,+inf,iNf,-Inf' 10]
    ['1e3,-0.5,.5,5.,+2,1E-2' 10]
    ['x,y' 10 '1,2' 10]
    ['"a","b"' 10 '"1", 2 ' 10]
    ['n' 255 ',' 0 10 '1,2' 10]
    ['1' 10 '2,3,4' 10 10 '5,6' 10]
    ['1,,3' 10 ',' 10]
    ['1,2' 13 10 '3,4' 13 10]
    ['x,1' 10 '2,3' 10]
    ['a,b' 10 10 '1,2' 10 'c,d' 10]
    ['12abc,1' 10]
    ['1,2 3' 10]
    ['1' 10 '0x10' 10]
    ['1,2' 0 '3' 10 '4' 10]
    ['1,2' 10 '3,' 255 '4' 10]
    ['1,2' 13 '3,4' 10]
};
for k = 1:numel(cases)
    f = fopen('case.csv', 'w'); fwrite(f, uint8(cases{k})); fclose(f);
    try
        disp(mat2str(csvread('case.csv')))
    catch err
        disp(err)
    end
end
% A file of labels only has no rows.
f = fopen('labels.csv', 'w'); fprintf(f, 'a,b\n'); fclose(f);
size(csvread('labels.csv'))
