function y = leave_from_loop(n)
y = 0;
for k = 1:n
  try
    if k == 2
      exit
    end
    disp(k)
  catch
    disp('caught')
  end
end
y = 1;
end
