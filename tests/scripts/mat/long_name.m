% A name beyond 63 characters is written cut to 63, with a warning on standard error.
abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij = 4;
save('long', 'abcdefghij*');
n = fieldnames(load('long')); disp(numel(n{1}))
