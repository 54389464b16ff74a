function f = keeper(k)
  % A handle made in the body keeps its own copy of a local; a local function has none of them.
  if k > 0
    q = k * 10;
    f = @() q + 1;
  else
    f = @inner;
  end
end

function v = inner()
  v = exist('q', 'var');
end
