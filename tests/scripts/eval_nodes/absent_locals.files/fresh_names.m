function r = fresh_names(k, n)
  % n new names in each call (a body with more names than a frame keeps); none of the last
  % call's names is a variable here.
  for j = 1:n
    assignin('caller', 'unused', 0);
    eval(sprintf('v%d_%d = j;', k, j));
  end
  r = [exist(sprintf('v%d_%d', k - 1, n), 'var') exist(sprintf('v%d_%d', k, n), 'var') numel(who)];
end
