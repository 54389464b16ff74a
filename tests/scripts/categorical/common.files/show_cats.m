function show_cats(a)
% One line: the categories of a, then its codes (0 undefined), then its flags.
names = categories(a);
fprintf('{%s} [%s] ordinal=%d protected=%d\n', strjoin(names', ','), num2str(double(a(:))'), ...
        double(isordinal(a)), double(isprotected(a)));
end
