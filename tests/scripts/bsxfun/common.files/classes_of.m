function c = classes_of(a, b)
% Prints the classes, realness and sizes it receives; returns zeros of the expanded size.
fprintf('%s %d %s | %s %d %s\n', class(a), double(isreal(a)), mat2str(size(a)), class(b), double(isreal(b)), mat2str(size(b)));
c = zeros(max(size(a), size(b)));
end
