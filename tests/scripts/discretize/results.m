% The first output from bin values of each kind and as a categorical of the bins.
x = [0.5 5 1.5];
Y = discretize(x, [0 1 2], int16([10 20])); disp(class(Y)); disp(mat2str(Y));
Y = discretize(x, [0 1 2], [10 20]); disp(class(Y)); disp(mat2str(Y));
Y = discretize(x, [0 1 2], single([10 20])); disp(class(Y)); disp(mat2str(Y));
Y = discretize(x, [0 1 2], uint64([18446744073709551615 7])); disp(class(Y)); disp(Y);
Y = discretize([1.5 NaN], [0 1 2], ["a" "b"]); disp(class(Y)); disp(size(Y)); disp(Y(1)); disp(strlength(Y(2)));
Y = discretize([0.5 1.5], [0 1 2], [true false]); disp(class(Y)); disp(mat2str(Y));
Y = discretize([0.5 1.5; 9 1.7], [0 1 2], sparse([0 5])); disp(issparse(Y)); disp(full(Y));
Y = discretize([0.5 1.5], [0 1 2], sparse([1i 0])); disp(issparse(Y)); disp(full(Y));
Y = discretize([0.5 1.5], [0 1 2], calmonths([1 2])); disp(class(Y));
Y = discretize([0.5 1.5 3], [0 1 2], [10 20], 'IncludedEdge', 'right'); disp(mat2str(Y));
Y = discretize(x, [0 1 2], [10 20], 'categorical', {'lo', 'hi'}); disp(class(Y)); disp(mat2str(Y));
% Categorical results and their default names.
show_cats(discretize(1:10, 3, 'categorical'));
show_cats(discretize([0 1 2], [0 1 2], 'categorical', 'IncludedEdge', 'right'));
show_cats(discretize([-5 5 Inf], [-Inf 0 Inf], 'categorical'));
show_cats(discretize([1 5], [0 10], 'categorical'));
show_cats(discretize([0.1 12345.678 1234567], [0 0.1 12345.678 1234567], 'CAT'));
show_cats(discretize([2 NaN 0.5], [0 1 2], 'cat', {'lo', 'hi'}));
show_cats(discretize([2 0.5], [0 1 2], 'categorical', ["lo" "hi"]));
show_cats(discretize([2 0.5], [0 1 2], ''));
show_cats(discretize([2 0.5], [0 1 2], 'cat', cell(1, 0)));
disp(mat2str(discretize([2 0.5 1], [0 1 2], 'Inc', 'right')));
show_cats(discretize([2 0.5], [0 1 2], 'IncludedEdge', 'right', 'categorical', {'p'; 'q'}));
