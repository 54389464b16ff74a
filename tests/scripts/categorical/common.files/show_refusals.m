function show_refusals(f, tries)
% Calls f with each argument list of tries, its result assigned, and shows its error or 'accepted'.
for k = 1:numel(tries)
  args = tries{k};
  try
    r = f(args{:});
    disp('accepted');
  catch e
    disp(e);
  end
end
end
