function r = path_parts(f, n)
% The n results of f() in one cell.
  r = cell(1, n);
  [r{:}] = f();
end
