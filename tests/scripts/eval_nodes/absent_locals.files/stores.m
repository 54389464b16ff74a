function r = stores(k)
  % Stores into a local the last call had, of another kind or shape each time.
  switch k
    case 1
      x(3) = 7;
    case 2
      x.f = 'a';
    case 3
      x{2} = 1;
    case 4
      x = int8(5);
      x(2, 2) = 3;
    case 5
      try
        x(0) = 1;
      catch e
        disp(e)
      end
      fprintf('exist x after a failed store: %d\n', exist('x', 'var'));
      x = 'text';
    case 6
      for x = 1:3
      end
    case 7
      x = [];
      x(end + 1) = 4;
  end
  r = x;
end
