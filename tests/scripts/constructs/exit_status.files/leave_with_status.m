function leave_with_status(n)
for k = 1:n
  try
    if k == n
      quit 3
    end
    disp(k)
  catch
    disp('caught')
  end
end
end
