function r = checked_local(x)
  r = helper(x);
end

function r = helper(y)
  arguments
    y (1,1) uint8 {below_limit}
  end
  r = y;
end

function below_limit(v)
  if v < 1000
  else
    error('值太大。');
  end
end
