classdef Acc
  properties
    base = 0;
  end
  methods
    function obj = Acc(b)
      if nargin > 0
        obj.base = b;
      end
    end
    function r = add(obj, x)
      r = obj.base + x;
    end
    function r = fact(obj, n)
      if n <= 1
        r = 1;
      else
        r = n * obj.fact(n - 1);
      end
    end
    function r = deep(obj, n)
      r = obj.deep(n + 1);
    end
    function r = maybe(obj, flag)
      % `helper` is a variable in one call and the function file in the next.
      if flag
        helper = 5;
        r = [exist('helper') helper];
      else
        r = [exist('helper') helper(2)];
      end
    end
    function names = listed(obj, flag)
      if flag
        tmp = 1;
      end
      names = sort(who);
    end
    function [a, b] = counts(obj, varargin)
      a = nargin;
      b = nargout;
      if numel(varargin) > 0
        a = a * 10 + numel(varargin);
      end
    end
    function r = cleared(obj, x)
      y = x * 2;
      clear y
      r = exist('y');
    end
    function r = grow(obj, x)
      persistent n
      if isempty(n)
        n = 0;
      end
      n = n + x;
      r = n;
    end
    function f = maker(obj, k)
      f = @(t) t + k + obj.base;
    end
    function r = failing(obj, x)
      if x < 0
        error(sprintf('negative %d', x));
      end
      r = sqrt(x);
    end
    function r = viahelp(obj, x)
      r = twice_local(x) + obj.add(1);
    end
    function r = work(obj, h, tag)
      t = Tracked(tag);
      disp(['working ' tag]);
      r = numel(tag);
    end
    function r = boom(obj, tag)
      t = Tracked(tag);
      error(['failed ' tag]);
    end
    function r = setsin(obj)
      assignin('caller', 'from_method', 42);
      r = evalin('caller', 'probe');
    end
  end
end

function r = twice_local(x)
  r = 2 * x;
end
